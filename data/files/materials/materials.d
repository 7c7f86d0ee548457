hair    (
	 SHININESS 	30
	 DIFFUSE   	0.22 	 0.14 	 0.08 	 1
	 AMBIENT   	0.11 	 0.07 	 0.04 	 1
	 SPECULAR  	0.3 	 0.25 	 0.2 	 1
) 

skin    (
	 SHININESS 	15
	 DIFFUSE   	0.87 	 0.67 	 0.54 	 1
	 AMBIENT   	0.44 	 0.34 	 0.27 	 1
	 SPECULAR  	0.15 	 0.12 	 0.1 	 1
) 

eye    (
	 SHININESS 	100
	 DIFFUSE   	0.08 	 0.06 	 0.05 	 1
	 AMBIENT   	0.04 	 0.03 	 0.03 	 1
	 SPECULAR  	0.9 	 0.9 	 0.9 	 1
) 

top    (
	 SHININESS 	8
	 DIFFUSE   	0.12 	 0.2 	 0.45 	 1
	 AMBIENT   	0.06 	 0.1 	 0.22 	 1
	 SPECULAR  	0.1 	 0.1 	 0.12 	 1
) 

trouser    (
	 SHININESS 	6
	 DIFFUSE   	0.72 	 0.64 	 0.48 	 1
	 AMBIENT   	0.36 	 0.32 	 0.24 	 1
	 SPECULAR  	0.08 	 0.08 	 0.07 	 1
) 

glove    (
	 SHININESS 	12
	 DIFFUSE   	0.92 	 0.92 	 0.88 	 1
	 AMBIENT   	0.46 	 0.46 	 0.44 	 1
	 SPECULAR  	0.25 	 0.25 	 0.25 	 1
) 

shoe    (
	 SHININESS 	60
	 DIFFUSE   	0.3 	 0.18 	 0.1 	 1
	 AMBIENT   	0.15 	 0.09 	 0.05 	 1
	 SPECULAR  	0.5 	 0.5 	 0.5 	 1
) 

sole    (
	 SHININESS 	4
	 DIFFUSE   	0.12 	 0.12 	 0.12 	 1
	 AMBIENT   	0.06 	 0.06 	 0.06 	 1
	 SPECULAR  	0.05 	 0.05 	 0.05 	 1
) 

grip    (
	 SHININESS 	10
	 DIFFUSE   	0.1 	 0.1 	 0.1 	 1
	 AMBIENT   	0.05 	 0.05 	 0.05 	 1
	 SPECULAR  	0.15 	 0.15 	 0.15 	 1
) 

chrome    (
	 SHININESS 	110
	 DIFFUSE   	0.55 	 0.56 	 0.58 	 1
	 AMBIENT   	0.25 	 0.25 	 0.26 	 1
	 SPECULAR  	0.95 	 0.95 	 0.97 	 1
) 

woodhead    (
	 SHININESS 	80
	 DIFFUSE   	0.4 	 0.2 	 0.08 	 1
	 AMBIENT   	0.2 	 0.1 	 0.04 	 1
	 SPECULAR  	0.6 	 0.55 	 0.5 	 1
) 

transRed    (
	 SHININESS 	20
	 DIFFUSE   	0.9 	 0.1 	 0.1 	 0.4
	 AMBIENT   	0.45 	 0.05 	 0.05 	 0.4
	 SPECULAR  	0.3 	 0.3 	 0.3 	 0.4
) 

cilinderRed    (
	 SHININESS 	1
	 DIFFUSE   	1 	 0 	 0 	 0.4
	 AMBIENT   	1 	 0 	 0 	 0.4
	 SPECULAR  	0 	 0 	 0 	 0.4
) 

clubLineMaterial    (
	 SHININESS 	1
	 DIFFUSE   	0.8 	 0.8 	 0 	 0.8
	 AMBIENT   	0.8 	 0.8 	 0 	 0.8
	 SPECULAR  	0 	 0 	 0 	 0.8
) 

cilinderTarget    (
	 SHININESS 	1
	 DIFFUSE   	0.3 	 0.5 	 0.6 	 0.7
	 AMBIENT   	0.3 	 0.5 	 0.6 	 0.7
	 SPECULAR  	0 	 0 	 0 	 0.7
) 

leftArrow    (
	 SHININESS 	1
	 DIFFUSE   	0.5 	 0.04 	 0.1 	 0.8
	 AMBIENT   	0.5 	 0.04 	 0.1 	 0.8
	 SPECULAR  	0 	 0 	 0 	 0.8
) 

rightArrow    (
	 SHININESS 	1
	 DIFFUSE   	0.1 	 0.1 	 0.7 	 0.8
	 AMBIENT   	0.1 	 0.1 	 0.7 	 0.8
	 SPECULAR  	0 	 0 	 0 	 0.8
) 

baseProperty    (
	 SHININESS 	1
	 DIFFUSE   	0.05 	 0.2 	 0.05 	 1
	 AMBIENT   	0.05 	 0.2 	 0.05 	 1
	 SPECULAR  	0 	 0 	 0 	 1
) 

sideProperty    (
	 SHININESS 	1
	 DIFFUSE   	0.05 	 0.1 	 0.05 	 1
	 AMBIENT   	0.05 	 0.1 	 0.05 	 1
	 SPECULAR  	0 	 0 	 0 	 1
) 

sock    (
	 SHININESS 	6
	 DIFFUSE   	0.9 	 0.9 	 0.88 	 1
	 AMBIENT   	0.45 	 0.45 	 0.44 	 1
	 SPECULAR  	0.06 	 0.06 	 0.06 	 1
) 

eyeWhite    (
	 SHININESS 	60
	 DIFFUSE   	0.95 	 0.94 	 0.92 	 1
	 AMBIENT   	0.48 	 0.47 	 0.46 	 1
	 SPECULAR  	0.6 	 0.6 	 0.6 	 1
) 

